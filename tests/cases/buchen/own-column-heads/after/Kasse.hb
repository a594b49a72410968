Kasse 1000
	Soll	Haben	Konto	Nummer
1.00 DM      Erloese   1  Wechselgeld
