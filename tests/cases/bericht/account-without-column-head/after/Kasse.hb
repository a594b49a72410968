      Kasse                  1600

