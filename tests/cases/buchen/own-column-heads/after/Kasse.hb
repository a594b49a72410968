Kasse 1000
	Soll	Haben	Konto	Nummer
1.00 EUR     Erloese   1  14.03.2026 Wechselgeld
