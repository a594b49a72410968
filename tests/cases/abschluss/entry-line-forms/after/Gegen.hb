      Gegen                  4400

      _________Soll  ________Haben  Konto___  Nummer

                        1187.62 DM
