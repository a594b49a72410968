         4500.00 DM                 Bank          23
         4500.00 DM                 Bank          38
