         800.00 EUR                 Kasse         10  Privatentnahme
