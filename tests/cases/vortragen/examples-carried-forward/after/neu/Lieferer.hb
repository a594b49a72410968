      Lieferer               3300

      _________Soll  ________Haben  Konto___  Nummer

                        1934.20 DM  Vortrag        7  Saldenvortrag
