      Kfz                    6500

      _________Soll  ________Haben  Konto___  Nummer

          143.60 DM                 Kasse         26
         1268.30 DM                 Bank          40
