      Material               5000

      _________Soll  ________Haben  Konto___  Nummer

         4380.50 DM                 Lieferer       9
          212.35 DM                 Kasse         17
         6125.80 DM                 Lieferer      24
         1934.20 DM                 Lieferer      42
