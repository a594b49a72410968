      Bank                   1200

      _________Soll  ________Haben  Konto___  Nummer

Summe 9000
          5.00 DM  Kasse  12
1.00 DM Kasse
7.00 DM Kasse -99999
2.00 DM Kasse 4294967309 Rest
9.00
3.00 DM Kasse 700
