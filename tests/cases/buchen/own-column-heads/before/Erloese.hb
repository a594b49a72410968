Erloese 8400
                                        Soll   Haben
