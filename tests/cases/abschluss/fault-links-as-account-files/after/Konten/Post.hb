      Post                   1300

      _________Soll  ________Haben  Konto___  Nummer

          250.00 DM                 Kapital   3000
