      Kasse                  1600

      _________Soll  ________Haben  Konto___  Nummer

                        500.00 EUR  Bank           1  Bareinzahlung
                         20.00 EUR  BueroBed       6  Büromaterial "Müller"
                          3.80 EUR  VSt19          7  Vorsteuer von Hand
         500.00 EUR                 Bank           8  Storno zu 1
                         10.00 EUR  Bank           9  Neues Jahr
