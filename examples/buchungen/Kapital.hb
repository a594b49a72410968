                        7130.00 DM  Vortrag        4  14.03.2026
