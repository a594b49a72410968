Erloese 8400
                                        Soll   Haben
                                            1.00 EUR  Kasse          1  14.03.2026 Wechselgeld
