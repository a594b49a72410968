      Darlehen               3150

      _________Soll  ________Haben  Konto___  Nummer

                        6000.00 DM  Vortrag        6  Saldenvortrag
