
   	
      Vorne                  1010

      _________Soll  ________Haben  Konto___  Nummer

                          10.00 DM
