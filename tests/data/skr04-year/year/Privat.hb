         800.00 EUR                 Kasse         10  14.03.2026 Privatentnahme
