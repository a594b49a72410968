      Werkzeug                620

      _________Soll  ________Haben  Konto___  Nummer

