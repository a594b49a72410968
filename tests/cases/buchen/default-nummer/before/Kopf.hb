Kopf 1
Haben Soll
1.00 DM Kasse 600
