           86.40 DM                 Kasse         14
          412.75 DM                 Bank          39
