      Gewaehrt               4730

      _________Soll  ________Haben  Konto___  Nummer

