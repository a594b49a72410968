      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM                 Erlose         1
           20.00 DM                 Forderungen_aus_LuL       2
            5.00 DM                 Erloese
            3.00 DM                 Erlose
