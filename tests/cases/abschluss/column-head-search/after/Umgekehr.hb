      Umgekehr  1040

  Haben  Soll  Haben

5DM
9 DM
