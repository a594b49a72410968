      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

          850.00 DM                 Vortrag        1
          480.00 DM                 Erloese       13
                          86.40 DM  Telefon       14
                         212.35 DM  Material      17
                         143.60 DM  Kfz           26
         1215.00 DM                 Erloese       31
                        1500.00 DM  Bank          41
