      Kopflos                1400

nur Text, keine Spaltenueberschrift
