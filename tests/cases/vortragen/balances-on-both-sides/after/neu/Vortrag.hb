      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                         500.00 DM  Kasse          1  Saldenvortrag
                         300.00 DM  Forderun       2  Saldenvortrag
          800.00 DM                 Kapital        3  Saldenvortrag
