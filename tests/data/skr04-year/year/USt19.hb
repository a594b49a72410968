                       1900.00 EUR  Bank           4  USt Auftrag Mueller
