      Kasse                  1000

      _________Soll  ________Haben  Konto___  Nummer

      1.00 DM                                                                                                                                                                                                                                             Ende
      2.00 DM                                                                                                                                                                                                                                                 8.00 DM
      4.00 DM                                                                                                                                                                                                                                                16.00 DM
