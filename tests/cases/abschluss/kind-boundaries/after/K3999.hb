      K3999                  3999

      _________Soll  ________Haben  Konto___  Nummer

          100.00 DM
