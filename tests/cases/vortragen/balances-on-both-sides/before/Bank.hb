      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

          120.00 DM                 Kapital        3
                         120.00 DM  Kapital        4
