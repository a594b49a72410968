      Alt  1
1.00 DM Kasse 900
