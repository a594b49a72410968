      Kapital                2000

      _________Soll  ________Haben  Konto___  Nummer

                        1000.00 DM  Eroeffnu       2  Saldenvortrag
          300.00 DM                 Eroeffnu       3  Verlustvortrag
