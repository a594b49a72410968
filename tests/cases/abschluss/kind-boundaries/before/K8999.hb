      K8999                  8999

      _________Soll  ________Haben  Konto___  Nummer

                           5.00 DM
