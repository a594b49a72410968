Erloese 8400
                                        Soll   Haben
                                             1.00 DM  Kasse          1  Wechselgeld
