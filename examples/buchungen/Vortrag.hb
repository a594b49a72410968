                         850.00 DM  Kasse          1  14.03.2026
                       12400.00 DM  Bank           2  14.03.2026
                        3150.00 DM  Kunden         3  14.03.2026
         7130.00 DM                 Kapital        4  14.03.2026
         8000.00 DM                 Darlehen       5  14.03.2026
         1270.00 DM                 Lieferer       6  14.03.2026
