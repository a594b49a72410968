      Aushilfs               6030

      _________Soll  ________Haben  Konto___  Nummer

