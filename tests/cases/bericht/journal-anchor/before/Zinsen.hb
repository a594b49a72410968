      Zinsen                 7300

      _________Soll  ________Haben  Konto___  Nummer

          320.00 DM                 Bank          21
          300.00 DM                 Bank          36
