      Warenein               5200

      _________Soll  ________Haben  Konto___  Nummer

         1200.00 DM                 Bank           6
         2300.00 DM                 Verbindl      16
