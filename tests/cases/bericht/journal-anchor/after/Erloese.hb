      Erloese                4200

      _________Soll  ________Haben  Konto___  Nummer

                       14900.00 DM  Kunden        10
                         480.00 DM  Kasse         13
                       12750.00 DM  Kunden        18
                       19860.00 DM  Kunden        27
                        1215.00 DM  Kasse         31
                        8400.00 DM  Kunden        33
