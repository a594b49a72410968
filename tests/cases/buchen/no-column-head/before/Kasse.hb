      Kasse                  1000

Soll
Haben
