      ..                     1630

      _________Soll  ________Haben  Konto___  Nummer

            5.00 DM                 .         1640
