      Eroeffnu               9010

      _________Soll  ________Haben  Konto___  Nummer

                         700.00 DM  Kasse          1  Saldenvortrag
         1000.00 DM                 Kapital        2  Saldenvortrag
                         300.00 DM  Kapital        3  Verlustvortrag
