      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

          480.00 DM                 Erloese        1
           25.00
           12,50 DM                 Erloese        2
			60.00 DM	Erloese	3
            5.00 EUR                Erloese        4
            7.00 DM
