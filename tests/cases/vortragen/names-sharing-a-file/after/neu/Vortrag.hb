      Vortrag                9000

      _________Soll  ________Haben  Konto___  Nummer

                         400.00 DM  Kasse          1  Saldenvortrag
          400.00 DM                 Darlehen       2  Saldenvortrag
