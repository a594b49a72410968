      Telefon                6805

      _________Soll  ________Haben  Konto___  Nummer

           86.40 DM                 Kasse         14
          412.75 DM                 Bank          39
