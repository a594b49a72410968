      Verbindl               3150

      _________Soll  ________Haben  Konto___  Nummer

                        2300.00 DM  Warenein      16
         2300.00 DM                 Bank          17
