      Tabs                   1020

      _________Soll  ________Haben  Konto___  Nummer

			100.00 DM
