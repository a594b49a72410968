          320.00 DM                 Bank          21
          300.00 DM                 Bank          36
