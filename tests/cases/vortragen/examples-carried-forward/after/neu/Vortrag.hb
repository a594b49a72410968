      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                       11260.00 DM  Kunden         1  Saldenvortrag
                         602.65 DM  Kasse          2  Saldenvortrag
                        8462.65 DM  Bank           3  Saldenvortrag
         7130.00 DM                 Kapital        4  Saldenvortrag
                        9000.00 DM  Kapital        5  Privat
         6000.00 DM                 Darlehen       6  Saldenvortrag
         1934.20 DM                 Lieferer       7  Saldenvortrag
        14261.10 DM                 Kapital        8  Gewinnvortrag
