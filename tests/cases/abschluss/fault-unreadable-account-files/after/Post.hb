      Post                   1300

      _________Soll  ________Haben  Konto___  Nummer

           40.00 DM                 Erloese   4000
