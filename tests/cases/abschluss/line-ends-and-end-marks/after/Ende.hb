      Ende                   1300

      _________Soll  ________Haben  Konto___  Nummer

           30.00 DM
     40.00 DM
           50.00 DM
