          143.60 DM                 Kasse         26
         1268.30 DM                 Bank          40
