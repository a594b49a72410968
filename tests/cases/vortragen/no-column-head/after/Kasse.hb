Kasse 1000
