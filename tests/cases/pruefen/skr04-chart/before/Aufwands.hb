      Aufwands               3098

      _________Soll  ________Haben  Konto___  Nummer

