      Kaputt                 1300

          100.00 DM
                          Haben DM
