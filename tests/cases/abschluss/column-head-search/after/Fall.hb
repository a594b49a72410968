      Soll-Haben 1030

SOLL HABEN
nur Soll
nur Haben
Sollbuchung  Habenbuchung
      12.00 DM
        4.00 DM
