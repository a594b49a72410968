          850.00 DM                 Vortrag        1  14.03.2026
          480.00 DM                 Erloese       13  14.03.2026
                          86.40 DM  Telefon       14  14.03.2026
                         212.35 DM  Material      17  14.03.2026
                         143.60 DM  Kfz           26  14.03.2026
         1215.00 DM                 Erloese       31  14.03.2026
                        1500.00 DM  Bank          41  14.03.2026
