Bank 1200 von Hand
