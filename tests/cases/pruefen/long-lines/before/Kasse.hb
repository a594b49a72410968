      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

Bemerkungxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
Bemerkung ----------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------------12.50 DM  Erloese 9
          100.00
          480.00 DM                 Erloese        1
