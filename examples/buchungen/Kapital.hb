                        7130.00 DM  Vortrag        4
