      Bank                   1800

      _________Soll  ________Haben  Konto___  Nummer

        12400.00 DM                 Vortrag        2
                        1270.00 DM  Lieferer       7
         3150.00 DM                 Kunden         8
                        1800.00 DM  Miete         11
                        5240.00 DM  Loehne        12
        14900.00 DM                 Kunden        15
                        4380.50 DM  Lieferer      16
                        1800.00 DM  Miete         19
                        5240.00 DM  Loehne        20
                         320.00 DM  Zinsen        21
                        1000.00 DM  Darlehen      22
                        4500.00 DM  Privat        23
        12750.00 DM                 Kunden        25
                        1800.00 DM  Miete         28
                        5240.00 DM  Loehne        29
                        6125.80 DM  Lieferer      30
        17000.00 DM                 Kunden        32
                        1800.00 DM  Miete         34
                        5240.00 DM  Loehne        35
                         300.00 DM  Zinsen        36
                        1000.00 DM  Darlehen      37
                        4500.00 DM  Privat        38
                         412.75 DM  Telefon       39
                        1268.30 DM  Kfz           40
         1500.00 DM                 Kasse         41
